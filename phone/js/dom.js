/**
 * Builds an element from "tag.class.class". Properties starting with "on" become listeners, those starting with "--"
 * style variables, the rest attributes. Strings among the children always become text, never markup.
 */
export function h(selector, properties = {}, ...children) {
  const [tag, ...classes] = selector.split('.');
  const element = document.createElement(tag || 'div');
  element.classList.add(...classes.filter(Boolean));
  for (const [name, value] of Object.entries(properties)) {
    if (value === false || value == null) continue;
    if (name.startsWith('on')) element.addEventListener(name.slice(2), value);
    else if (name.startsWith('--')) element.style.setProperty(name, value);
    else element.setAttribute(name, value === true ? '' : value);
  }
  element.append(...children.flat().filter(Boolean));
  return element;
}

/** A place on the page that is rebuilt only when its content differs, so updates never eat a tap or a drag. */
export class Slot {
  #element;
  #name;
  #markup;

  constructor(id) {
    this.#element = document.getElementById(id);
  }

  /** Content of the same name keeps its scroll position and does not play its entrance again. */
  show(name, content) {
    const markup = content?.outerHTML ?? '';
    const same = name === this.#name;
    if (same && markup === this.#markup) return;
    const scrolled = this.#element.querySelector('.scroll')?.scrollTop ?? 0;
    this.#name = name;
    this.#markup = markup;
    this.#element.dataset.name = name;
    this.#element.replaceChildren(...(content ? [content] : []));
    if (same) content?.querySelector('.scroll')?.scrollTo(0, scrolled);
    else content?.classList.add('enter');
  }
}
